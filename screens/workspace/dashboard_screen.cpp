// The dashboard: the side bar (import, gradebook, settings, logout) and the grid of subject tiles.
#include "Plumaro.h"

#include <algorithm>

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "guard.h"
#include "theme.h"
#include "tile_button.h"
#include "workspace.h"

namespace plumaro {

namespace {

constexpr int tile_row_minimum_height = 140;
constexpr int tile_gap = 5; // around each tile
constexpr int grid_columns = 4;
// A column is at least wide enough for the name of every tile in it (within these bounds); a window
// narrower than the grid scrolls sideways instead of cutting the names.
constexpr int column_narrowest = 60;
constexpr int column_widest_needed = 240;
constexpr int tile_text_margin = 10; // the tile's text keeps 5 from each side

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
    auto* button = new QPushButton(label, bar);
    button->setObjectName(QString::fromLatin1(object_name));
    button->setFixedHeight(32);
    theme::style_button(button, QString::fromLatin1(background));
    layout->addSpacing(gap);
    layout->addWidget(button);
    layout->addSpacing(gap);
    return button;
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

    auto* side_bar = new QWidget(panel);
    side_bar->setObjectName(QStringLiteral("sideBar"));
    side_bar->setFixedWidth(180);
    theme::style_panel(side_bar, QString::fromLatin1(theme::side_bar));
    auto* bar_layout = new QVBoxLayout(side_bar);
    bar_layout->setContentsMargins(0, 0, 0, 0);
    bar_layout->setSpacing(0);
    auto* import =
        add_bar_button(bar_layout, side_bar, text(QStringLiteral("i")), theme::green, "importButton", 5);
    auto* gradebook = add_bar_button(bar_layout, side_bar, text(QStringLiteral("notes")), theme::purple,
                                     "gradebookButton", 5);
    auto* settings =
        add_bar_button(bar_layout, side_bar, text(QStringLiteral("s")), theme::neutral, "settingsButton", 5);
    bar_layout->addStretch(1);
    auto* leave =
        add_bar_button(bar_layout, side_bar, text(QStringLiteral("logout")), theme::red, "logoutButton", 20);
    row->addWidget(side_bar);

    connect_guarded(import, &QPushButton::clicked, this, "importing a file", [this] { import_file(); });
    connect_guarded(gradebook, &QPushButton::clicked, this, "opening the gradebook",
                    [this] { show_gradebook(); });
    connect_guarded(settings, &QPushButton::clicked, this, "opening the settings",
                    [this] { show_settings(); });
    connect_guarded(leave, &QPushButton::clicked, this, "logging out", [this] { logout(); });

    auto* area_holder = new QWidget(panel);
    auto* holder_layout = new QVBoxLayout(area_holder);
    holder_layout->setContentsMargins(20, 20, 20, 20);
    holder_layout->setSpacing(0);
    row->addWidget(area_holder, 1);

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

    auto* heading = new QLabel(text(QStringLiteral("m")), grid_widget);
    heading->setObjectName(QStringLiteral("dashboardHeading"));
    heading->setFont(theme::font(theme::Face::heading, 45));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 30 below the heading, then the tiles' own 5 (the grid's spacing gives 10 of the 35).
    heading->setContentsMargins(0, 0, 0, 30 + tile_gap - 2 * tile_gap);
    grid->addWidget(heading, 0, 0, 1, grid_columns);

    const QFont tile_font = theme::font(theme::Face::body, 16, true);
    const QFontMetrics tile_metrics(tile_font);
    int column_width = column_narrowest;
    QAbstractButton* first_tile = nullptr;
    int last_row = 0;
    for (std::size_t idx = 0; idx < subjects_data.size(); ++idx) {
        const store::SubjectTile& tile = subjects_data[idx];
        const GridPlace place = place_of(tile);
        auto* button =
            new workspace::TileButton(display_name(tile.name), tile_color(tile.color), grid_widget);
        button->setObjectName(QStringLiteral("tileButton_%1").arg(idx));
        button->setProperty("storedName", QString::fromStdString(tile.name));
        button->setFont(tile_font);
        // A long name must not widen its column: the four columns share the width equally.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(button, place.row, place.column, place.row_span, place.column_span);
        grid->setRowMinimumHeight(place.row, tile_row_minimum_height);
        last_row = std::max(last_row, place.row + place.row_span - 1);
        button->raise(); // a later tile over an earlier one where they share cells
        const int needed = tile_metrics.horizontalAdvance(button->text()) + tile_text_margin;
        const int span = std::min(place.column_span, grid_columns);
        column_width = std::max(column_width, std::min(column_widest_needed,
                                                       (needed - (span - 1) * 2 * tile_gap + span - 1) / span));
        if (first_tile == nullptr)
            first_tile = button;

        const std::string stored = tile.name;
        connect_guarded(button, &QAbstractButton::clicked, this, "opening a subject", [this, stored] {
            if (stored == store::assistant_tile_name)
                open_bot();
            else
                open_subject(stored);
        });
    }
    // The rows keep their own heights; the space left over stays below the last one.
    grid->setRowStretch(last_row + 1, 1);
    // The four columns stay equal: each is as wide as the widest name needs.
    for (int column = 0; column < grid_columns; ++column)
        grid->setColumnMinimumWidth(column, column_width);

    area->setWidget(grid_widget);
    if (first_tile != nullptr)
        first_tile->setFocus();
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
