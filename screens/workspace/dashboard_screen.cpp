// The dashboard: the side bar (import, gradebook, settings, search, logout) and the grid of subject
// tiles. Files dropped on a tile go into that subject; dropped anywhere else, they open the import window.
#include "app/Plumaro.h"

#include <algorithm>

#include <QApplication>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/guard.h"
#include "app/laid_out_text.h"
#include "app/theme.h"
#include "screens/agenda/agenda_session.h"
#include "screens/workspace/file_drop.h"
#include "screens/workspace/tile_button.h"
#include "screens/workspace/workspace.h"
#include "store/records.h"

namespace plumaro {

namespace {

constexpr int side_bar_width = 180;
constexpr int tile_row_minimum_height = 140;
constexpr int tile_gap = 5; // around each tile
constexpr int grid_columns = 4;
// The four columns share the width equally, whatever the names: a name too long for its tile ends in
// "…" (the tile's tooltip and accessible name hold it whole). Only a window narrower than four of these
// scrolls sideways.
constexpr int column_narrowest = 60;

// The grid is laid out from "config.json", which anyone can edit: a tile at row 2,000,000 or spanning a
// million columns would make the layout allocate and lay out millions of cells. Tiles are kept to rows
// and columns 0 to 1000, and their spans to 1 up to what still ends inside that range.
constexpr std::int64_t grid_last_cell = 1000;

struct GridPlace {
    int row = 0;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
};

GridPlace place_of(const store::SubjectTile& tile) {
    const auto row = std::clamp<std::int64_t>(tile.r, 0, grid_last_cell);
    const auto column = std::clamp<std::int64_t>(tile.c, 0, grid_last_cell);
    return {static_cast<int>(row), static_cast<int>(column),
            static_cast<int>(std::clamp<std::int64_t>(tile.h, 1, grid_last_cell - row + 1)),
            static_cast<int>(std::clamp<std::int64_t>(tile.w, 1, grid_last_cell - column + 1))};
}

// A colour the desktop cannot read shows in the neutral colour (the stored text is left as it is).
QColor tile_color(const std::string& stored) {
    const QColor color(QString::fromStdString(stored));
    return color.isValid() ? color : QColor(QString::fromLatin1(theme::neutral));
}

QPushButton* add_bar_button(QVBoxLayout* layout, QWidget* bar, const QString& label, const char* background,
                            const char* object_name, int gap) {
    auto* button = new laid_out_text::Button(label, bar);
    button->setObjectName(QString::fromLatin1(object_name));
    button->setFixedHeight(32);
    theme::style_button(button, QString::fromLatin1(background));
    layout->addSpacing(gap);
    layout->addWidget(button);
    layout->addSpacing(gap);
    return button;
}

// The side bar: import, gradebook, settings and search from the top, logout at the very bottom.
QWidget* build_side_bar(Plumaro& app, QWidget* panel) {
    auto* side_bar = new QWidget(panel);
    side_bar->setObjectName(QStringLiteral("sideBar"));
    side_bar->setFixedWidth(side_bar_width);
    theme::style_panel(side_bar, QString::fromLatin1(theme::side_bar), /*opaque=*/true);
    auto* layout = new QVBoxLayout(side_bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    struct Entry {
        const char* text_key;
        const char* background;
        const char* object_name;
        const char* what;
        void (Plumaro::*action)();
    };
    static constexpr Entry entries[] = {
        {"i", theme::green, "importButton", "importing a file", &Plumaro::import_file},
        {"notes", theme::purple, "gradebookButton", "opening the gradebook", &Plumaro::show_gradebook},
        {"s", theme::neutral, "settingsButton", "opening the settings", &Plumaro::show_settings},
        {"search", theme::primary, "searchButton", "opening the search", &Plumaro::show_search},
        {"agenda", theme::primary, "agendaButton", "opening the agenda", &Plumaro::show_agenda},
    };
    for (const Entry& entry : entries) {
        auto* button = add_bar_button(layout, side_bar, app.text(QString::fromLatin1(entry.text_key)),
                                      entry.background, entry.object_name, 5);
        connect_guarded(button, &QPushButton::clicked, &app, entry.what,
                        [&app, action = entry.action] { (app.*action)(); });
    }
    layout->addStretch(1);
    auto* leave =
        add_bar_button(layout, side_bar, app.text(QStringLiteral("logout")), theme::red, "logoutButton", 20);
    connect_guarded(leave, &QPushButton::clicked, &app, "logging out", [&app] { app.logout(); });
    return side_bar;
}

struct TileArea {
    QWidget* holder = nullptr; // fills the panel right of the side bar
    QScrollArea* scroll = nullptr;
    QGridLayout* grid = nullptr; // on a widget the scroll area takes once the tiles are in it
};

// The scrollable tile area, 20 from every edge, holding the grid of four equal columns with the heading
// in row 0.
TileArea build_tile_area(Plumaro& app, QWidget* panel) {
    auto* area_holder = new QWidget(panel);
    auto* holder_layout = new QVBoxLayout(area_holder);
    holder_layout->setContentsMargins(20, 20, 20, 20);
    holder_layout->setSpacing(0);

    auto* area = new QScrollArea(area_holder);
    area->setObjectName(QStringLiteral("tileArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFocusPolicy(Qt::NoFocus); // the tiles take the focus and are scrolled into view
    holder_layout->addWidget(area);

    auto* grid_widget = new QWidget;
    grid_widget->setObjectName(QStringLiteral("tileGrid"));
    auto* grid = new QGridLayout(grid_widget);
    grid->setObjectName(QStringLiteral("tileGridLayout"));
    // Each tile keeps 5 from its neighbours on every side: 10 between two tiles, 5 along the edges.
    grid->setContentsMargins(tile_gap, 0, tile_gap, tile_gap);
    grid->setHorizontalSpacing(2 * tile_gap);
    grid->setVerticalSpacing(2 * tile_gap);
    for (int column = 0; column < grid_columns; ++column)
        grid->setColumnStretch(column, 1);

    auto* heading = new QLabel(app.text(QStringLiteral("m")), grid_widget);
    heading->setObjectName(QStringLiteral("dashboardHeading"));
    heading->setFont(theme::font(theme::Face::heading, 45));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Nor does the heading widen the grid: in a very narrow window its end is cut, the tiles still fit.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // 30 below the heading, then the tiles' own 5 (the grid's spacing gives 10 of the 35).
    heading->setContentsMargins(0, 0, 0, 30 + tile_gap - 2 * tile_gap);
    grid->addWidget(heading, 0, 0, 1, grid_columns);

    return {area_holder, area, grid};
}

// One button per tile, in list order, at its cell; a later tile lies over an earlier one (each new child
// is made above those made before it).
void add_tiles(Plumaro& app, QGridLayout* grid) {
    QWidget* grid_widget = grid->parentWidget();
    // The tiles' font, given once to the grid they all take it from (the heading has its own).
    grid_widget->setFont(theme::font(theme::Face::body, 16, true));
    const int column_width = column_narrowest;
    int last_row = 0;
    for (std::size_t idx = 0; idx < std::min(app.subjects_data.size(), store::most_shown_tiles); ++idx) {
        const store::SubjectTile& tile = app.subjects_data[idx];
        const GridPlace place = place_of(tile);
        // The stored name is taken now: the tile acts on it whatever the list holds later.
        auto* button = new workspace::TileButton(app.display_name(tile.name), tile.name,
                                                 tile_color(tile.color), grid_widget);
        button->setObjectName(QStringLiteral("tileButton_%1").arg(idx));
        // A long name must not widen its column: the four columns share the width equally.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(button, place.row, place.column, place.row_span, place.column_span);
        grid->setRowMinimumHeight(place.row, tile_row_minimum_height);
        last_row = std::max(last_row, place.row + place.row_span - 1);

        connect_guarded(button, &QAbstractButton::clicked, &app, "opening a subject", [&app, button] {
            const std::string stored = button->stored_name(); // the screen goes, and the tile with it
            if (stored == store::assistant_tile_name)
                app.open_bot();
            else
                app.open_subject(stored);
        });
    }
    // One handler for the drops on all the tiles, which finds the tile under the pointer.
    const std::optional<std::string> owner = app.current_user;
    workspace::accept_file_drops_on_parts(
        grid_widget, "importing dropped files",
        [grid_widget](const QPoint& position) -> QWidget* {
            return qobject_cast<workspace::TileButton*>(grid_widget->childAt(position));
        },
        [&app, owner](QWidget* tile) -> workspace::DroppedFiles {
            return [&app, owner, stored = static_cast<workspace::TileButton*>(tile)->stored_name()](
                       const QStringList& files) {
                if (app.current_user == owner)
                    app.import_files(stored, files);
            };
        },
        [](QWidget* tile, bool over) {
            static_cast<workspace::TileButton*>(tile)->set_drop_highlight(over);
        });
    // The rows keep their own heights; the space left over stays below the last one.
    grid->setRowStretch(last_row + 1, 1);
    // The four columns stay equal.
    for (int column = 0; column < grid_columns; ++column)
        grid->setColumnMinimumWidth(column, column_width);
}

} // namespace

void Plumaro::show_dashboard() {
    clear_screen();
    set_screen_size(900, 900);
    make_resizable();

    QWidget* panel = add_screen_panel(QStringLiteral("transparent"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(build_side_bar(*this, panel));
    const TileArea area = build_tile_area(*this, panel);
    row->addWidget(area.holder, 1);
    add_tiles(*this, area.grid);
    // What is due within the week, above the tiles (nothing at all when nothing is).
    agenda_screen::add_due_line(*this, static_cast<QBoxLayout*>(area.holder->layout()));
    // Only now into the window: tiles made on a widget outside it skip the style sheet's work for each
    // font and each new child, done once for all when the grid is shown.
    area.scroll->setWidget(area.grid->parentWidget());
    if (auto* first_tile = area.grid->parentWidget()->findChild<QWidget*>(QStringLiteral("tileButton_0")))
        first_tile->setFocus(); // once the grid is in the window
    // The screen opens at its top, heading and first tiles in sight, whatever the focus made the area
    // scroll to before the grid was laid out (a tile added in the settings is scrolled to after this).
    area.scroll->verticalScrollBar()->setValue(0);
    const QPointer<QScrollArea> shown_area = area.scroll;
    QTimer::singleShot(0, area.scroll, [shown_area] {
        if (shown_area)
            shown_area->verticalScrollBar()->setValue(0);
    });

    // Files dropped beside the tiles: the pupil picks their subject in the import window.
    const std::optional<std::string> owner = current_user;
    workspace::accept_file_drops(panel, "opening the import window for dropped files",
                                 [this, owner](const QStringList& files) {
                                     if (current_user == owner)
                                         open_import_window(files);
                                 });
}

void workspace::reveal_tile(Plumaro& app, std::size_t idx) {
    auto* area = app.main_container->findChild<QScrollArea*>(QStringLiteral("tileArea"));
    auto* tile = app.main_container->findChild<QWidget*>(QStringLiteral("tileButton_%1").arg(idx));
    if (area == nullptr || tile == nullptr)
        return;
    // Once the new grid has been laid out, which happens when control is back in the event loop.
    const QPointer<QScrollArea> shown_area = area;
    const QPointer<QWidget> shown_tile = tile;
    QTimer::singleShot(0, area, [shown_area, shown_tile] {
        if (shown_area && shown_tile)
            shown_area->ensureWidgetVisible(shown_tile);
    });
}

} // namespace plumaro
