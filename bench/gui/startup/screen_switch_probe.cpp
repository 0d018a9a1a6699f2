// Screen switches timed from the call to the end of the first paint, in Plumaro or in a bare Qt program
// with the same widgets, texts, fonts, colours and window sizes (compare_screens.py runs both side by
// side):
//   - the dashboard of 10, 200, 1,000 and 10,000 tiles (the most shown), built over the previous
//     dashboard;
//   - from the login screen to the dashboard after the password check (the account's files are read,
//     the window grows from 450 x 550 to 900 x 900).
// Usage: screen_switch_probe plumaro|bare [RUNS]. Prints one line a figure: "<what>: <median ms>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/Plumaro.h"
#include "app/application.h"
#include "app/qt_platform.h"
#include "app/theme.h"
#include "store/records.h"

namespace {

// Both modes go through these same sizes and print the same labels, so their output can be matched
// line by line.
constexpr int tile_counts[] = {10, 200, 1000, 10000};

// Removes the widgets waiting for deletion, then handles the pending events. It does not force a
// paint: the timed actions call `repaint()` themselves afterwards.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs `prepare` outside the clock before every sample, so an action can start from the same state
// each time. The median of an even number of runs is the upper middle one, index 20 of 40. `runs`
// must be at least 1.
double median_ms(int runs, const std::function<void()>& prepare, const std::function<void()>& action) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        action();
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Large dashboards get fewer runs to keep the total time bearable: with 40 runs asked for, 10 and
// 200 tiles get 40, 1,000 tiles get 10 and 10,000 tiles get 5. It never goes below 3, so asking
// for 8 still gives 3 at the largest size.
int runs_for(int tiles, int runs) {
    return std::max(3, tiles >= 10000 ? runs / 8 : tiles >= 1000 ? runs / 4 : runs);
}

// --- Plumaro -----------------------------------------------------------------------------------------

int run_plumaro(int argc, char** argv, int runs) {
    plumaro::Application application(argc, argv);
    plumaro::prepare_application(application);
    QTemporaryDir home;
    plumaro::QtPlatform platform;
    plumaro::Plumaro window(platform, std::filesystem::path(home.path().toStdString()) / "Plumaro");
    window.show();
    settle();
    window.enter_account("eleve");
    window.show_dashboard();
    settle();
    // A copy, because the loop below overwrites the window's own list. It supplies the colours and
    // is put back before the login measurement.
    const std::vector<plumaro::store::SubjectTile> defaults = window.subjects_data;

    for (const int tiles : tile_counts) {
        window.subjects_data.clear();
        // Four tiles a row, starting at row 1: tile 5 lands in row 2, column 1. `numbered_tiles`
        // uses the same formula for the bare program, and the two must change together for the
        // comparison to hold.
        for (int i = 0; i < tiles; ++i)
            window.subjects_data.push_back({"Matière " + std::to_string(i),
                                            defaults[std::size_t(i) % 10].color, 1 + i / 4, i % 4, 1, 1});
        // One untimed build first, so that each timed one replaces a dashboard of its own size
        // rather than the previous, smaller one.
        window.show_dashboard();
        settle();
        const double ms = median_ms(
            runs_for(tiles, runs), [] {},
            [&] {
                window.show_dashboard();
                settle();
                window.repaint();
            });
        std::printf("dashboard of %d tiles: %.3f\n", tiles, ms);
    }
    // The login figure is taken with the account's starting tiles, not with the 10,000 left by the
    // last round.
    window.subjects_data = defaults;

    // Logging out and painting the login screen belong to the preparation; the clock covers
    // entering the account, building the dashboard and painting it.
    const double login = median_ms(
        runs,
        [&] {
            window.logout();
            settle();
            window.repaint();
        },
        [&] {
            window.enter_account("eleve");
            window.show_dashboard();
            settle();
            window.repaint();
        });
    std::printf("login to dashboard: %.3f\n", login);
    return 0;
}

// --- The bare program ---------------------------------------------------------------------------------
// Plain Qt widgets in the same tree as Plumaro's screens: the same texts (emoji included), fonts, sizes,
// colours (through palettes), grid places and focus, and the same window sizes; none of Plumaro's own
// machinery (style sheets, data files, handlers).

struct BareTile {
    // The tile lists fill this by position, so the order of the fields matters: name, colour, row,
    // column, then rows and columns covered.
    QString name;
    QColor color;
    int row, column, row_span, column_span;
};

std::vector<BareTile> numbered_tiles(int count) {
    const std::vector<plumaro::store::SubjectTile> defaults = plumaro::store::default_tiles();
    std::vector<BareTile> tiles;
    // Row 0 is left free for the heading, which `show_dashboard` puts there across all four
    // columns.
    for (int i = 0; i < count; ++i)
        tiles.push_back({QStringLiteral("Matière %1").arg(i),
                         QColor(QString::fromStdString(defaults[std::size_t(i) % 10].color)), 1 + i / 4,
                         i % 4, 1, 1});
    return tiles;
}

// The tiles a new account starts with, under their French names.
std::vector<BareTile> default_tiles() {
    std::vector<BareTile> tiles;
    for (const plumaro::store::SubjectTile& tile : plumaro::store::default_tiles()) {
        QString name = QString::fromStdString(tile.name);
        if (name == QStringLiteral("Techno"))
            name = QStringLiteral("Technologie");
        else if (name == QStringLiteral("Arts"))
            name = QStringLiteral("Arts Plastique");
        // The height `h` becomes the row span and the width `w` the column span, in the order
        // `BareTile` declares them.
        tiles.push_back({name, QColor(QString::fromStdString(tile.color)), int(tile.r), int(tile.c),
                         int(tile.h), int(tile.w)});
    }
    return tiles;
}

// The palette alone paints nothing on a plain widget; automatic filling makes Qt paint the
// background with it. `role` has to be the one the widget uses as its background: `Button` for a
// push button, `Window` for a plain widget.
void set_background(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

constexpr const char* flat_scroll_bar =
    "QScrollBar:vertical { background: transparent; width: 12px; margin: 0px; }"
    "QScrollBar::handle:vertical { background: #4a4d50; min-height: 30px; border-radius: 0px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { height: 0px; width: 0px; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

// A flat button filled with its colour, as Plumaro's buttons are.
QPushButton* flat_button(const QString& text, const QColor& color, QWidget* parent) {
    // A flat button does not draw its own raised panel, so the filled background is what shows.
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    set_background(button, QPalette::Button, color);
    return button;
}

// Paints the black behind the screens over the window, as Plumaro's container does. It is not opaque
// for the toolkit, as Plumaro's is not: a container filling its own background would let repaint() of
// the window skip everything under it.
class BlackContainer final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// Holds one screen at a time inside a container that lives as long as the window. Both `show_`
// methods first discard the old screen through `replace_screen`, then build the new one under
// `screen_`, so deleting that one widget frees everything a screen made.
class BareWindow final : public QMainWindow {
public:
    BareWindow() {
        container_ = new BlackContainer(this);
        auto* layout = new QVBoxLayout(container_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        setCentralWidget(container_);
    }

    void show_login() {
        replace_screen();
        // Sets the minimum and the maximum size together, which `show_dashboard` has to undo
        // before it can enlarge the window.
        setFixedSize(450, 550);
        auto* column = new QVBoxLayout(screen_);
        column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        auto* heading = new QLabel(QStringLiteral("Plumaro"), screen_);
        heading->setFont(plumaro::theme::font(plumaro::theme::Face::heading, 55));
        column->addWidget(heading, 0, Qt::AlignHCenter);
        auto* languages = new QComboBox(screen_);
        languages->addItems(
            {QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Español")});
        languages->setFixedSize(200, 30);
        column->addWidget(languages, 0, Qt::AlignHCenter);
        auto* user = new QLineEdit(screen_);
        user->setPlaceholderText(QStringLiteral("Utilisateur"));
        user->setFixedSize(300, 40);
        column->addWidget(user, 0, Qt::AlignHCenter);
        auto* password_row = new QHBoxLayout;
        auto* password = new QLineEdit(screen_);
        password->setPlaceholderText(QStringLiteral("Mot de passe"));
        password->setEchoMode(QLineEdit::Password);
        password->setFixedSize(260, 40);
        password_row->addWidget(password);
        auto* eye = new QPushButton(QStringLiteral("👁️"), screen_);
        eye->setFixedSize(40, 40);
        password_row->addWidget(eye);
        column->addLayout(password_row);
        auto* login = new QPushButton(QStringLiteral("Connexion"), screen_);
        login->setFixedSize(300, 50);
        login->setFont(plumaro::theme::font(plumaro::theme::Face::body, 13, true));
        column->addWidget(login, 0, Qt::AlignHCenter);
        auto* sign_up_row = new QHBoxLayout;
        auto* sign_up_label = new QLabel(QStringLiteral("Vous n'avez pas de compte ? "), screen_);
        sign_up_label->setFont(plumaro::theme::font(plumaro::theme::Face::body, 12));
        sign_up_row->addWidget(sign_up_label);
        auto* sign_up = new QPushButton(QStringLiteral("Créez-en un !"), screen_);
        sign_up->setFixedSize(100, 25);
        sign_up_row->addWidget(sign_up);
        column->addLayout(sign_up_row);
    }

    void show_dashboard(const std::vector<BareTile>& tiles) {
        replace_screen();
        // Lifts the fixed size left by the login screen; with it still in force, `resize` would be
        // held to 450 x 550.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(900, 900);
        auto* row = new QHBoxLayout(screen_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);

        auto* side_bar = new QWidget(screen_);
        side_bar->setFixedWidth(180);
        set_background(side_bar, QPalette::Window, QColor(0x1a, 0x1a, 0x1a));
        auto* bar = new QVBoxLayout(side_bar);
        bar->setContentsMargins(0, 0, 0, 0);
        bar->setSpacing(0);
        struct Entry {
            const char* label;
            const char* color;
            int gap;
        };
        // An entry without a label stands for the stretch that pushes what follows to the bottom
        // of the bar. The gap is added above and below a button, so two neighbours with a gap of 5
        // are 10 pixels apart.
        static constexpr Entry entries[] = {{"📥 Importer", "#008a00", 5},
                                            {"📝 Carnet de Notes", "#643eaa", 5},
                                            {"⚙️ Paramètres", "#333333", 5},
                                            {"🔍 Rechercher", "#0078d7", 5},
                                            {nullptr, nullptr, 0},
                                            {"Déconnexion", "#a20021", 20}};
        for (const Entry& entry : entries) {
            if (entry.label == nullptr) {
                bar->addStretch(1);
                continue;
            }
            // The labels hold emoji and accents, so they have to be decoded as UTF-8; the colours
            // are plain ASCII.
            auto* button = flat_button(QString::fromUtf8(entry.label),
                                       QColor(QString::fromLatin1(entry.color)), side_bar);
            button->setFixedHeight(32);
            bar->addSpacing(entry.gap);
            bar->addWidget(button);
            bar->addSpacing(entry.gap);
        }
        row->addWidget(side_bar);

        auto* holder = new QWidget(screen_);
        auto* holder_layout = new QVBoxLayout(holder);
        holder_layout->setContentsMargins(20, 20, 20, 20);
        auto* area = new QScrollArea(holder);
        // Lets the grid follow the width of the visible area, which its four equal columns then
        // share.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        // A flat scroll bar like Plumaro's (Fusion's own fills gradients, several times the cost).
        area->verticalScrollBar()->setStyleSheet(QString::fromLatin1(flat_scroll_bar));
        holder_layout->addWidget(area);
        row->addWidget(holder, 1);

        // Created without a parent; `setWidget` below hands it to the scroll area, which then owns
        // it.
        auto* grid_widget = new QWidget;
        auto* grid = new QGridLayout(grid_widget);
        grid->setContentsMargins(5, 0, 5, 5);
        grid->setSpacing(10);
        for (int column = 0; column < 4; ++column)
            grid->setColumnStretch(column, 1);
        grid_widget->setFont(plumaro::theme::font(plumaro::theme::Face::body, 16, true));
        auto* heading = new QLabel(QStringLiteral("Menu principal"), grid_widget);
        heading->setFont(plumaro::theme::font(plumaro::theme::Face::heading, 45));
        heading->setContentsMargins(0, 0, 0, 25);
        grid->addWidget(heading, 0, 0, 1, 4);
        int last_row = 0;
        QPushButton* first = nullptr;
        for (const BareTile& tile : tiles) {
            auto* button = flat_button(tile.name, tile.color, grid_widget);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            grid->addWidget(button, tile.row, tile.column, tile.row_span, tile.column_span);
            // Only the tile's first row gets the minimum height, even when the tile covers
            // several.
            grid->setRowMinimumHeight(tile.row, 140);
            // The last row a tile covers, not the one it starts in: a tile at row 3 spanning 2
            // rows ends at row 4.
            last_row = std::max(last_row, tile.row + tile.row_span - 1);
            if (first == nullptr)
                first = button;
        }
        // The empty row below the tiles takes the spare height, so a few tiles are not stretched
        // over the whole area. Ten tiles fill rows 1 to 3 and the stretch goes to row 4.
        grid->setRowStretch(last_row + 1, 1);
        area->setWidget(grid_widget);
        // With an empty list there is no button to focus.
        if (first != nullptr)
            first->setFocus();
    }

private:
    QFrame* container_ = nullptr;
    // Null until the first screen is shown; afterwards the container's only child screen.
    QWidget* screen_ = nullptr;

    void replace_screen() {
        // Deleted at once rather than with `deleteLater`, so the cost of tearing down the old
        // screen falls inside the call being timed. Deleting null on the first call does nothing,
        // and a destroyed widget leaves its parent's layout by itself.
        delete screen_;
        screen_ = new QWidget(container_);
        container_->layout()->addWidget(screen_);
    }
};

int run_bare(int argc, char** argv, int runs) {
    QApplication application(argc, argv);
    // The style is named explicitly, so the figures do not depend on the desktop's default one.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setFont(plumaro::theme::font(plumaro::theme::Face::body, 11));
    BareWindow window;
    window.show_login();
    window.show();
    settle();
    for (const int count : tile_counts) {
        const std::vector<BareTile> tiles = numbered_tiles(count);
        // As in `run_plumaro`, an untimed build comes first so that the timed ones replace a
        // dashboard of equal size.
        window.show_dashboard(tiles);
        settle();
        const double ms = median_ms(
            runs_for(count, runs), [] {},
            [&] {
                window.show_dashboard(tiles);
                settle();
                window.repaint();
            });
        std::printf("dashboard of %d tiles: %.3f\n", count, ms);
    }
    const std::vector<BareTile> tiles = default_tiles();
    // Going back to the login screen shrinks the window outside the clock, so every sample
    // includes its growth to 900 x 900.
    const double login = median_ms(
        runs,
        [&] {
            window.show_login();
            settle();
            window.repaint();
        },
        [&] {
            window.show_dashboard(tiles);
            settle();
            window.repaint();
        });
    std::printf("login to dashboard: %.3f\n", login);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 40;
    // Falls back to offscreen drawing only when neither a platform nor an X display is given. It
    // comes before the mode is chosen, because each mode builds its own application object and Qt
    // reads the variable then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (mode == "plumaro")
        return run_plumaro(argc, argv, runs);
    if (mode == "bare")
        return run_bare(argc, argv, runs);
    // Also reached without arguments, since the mode is then empty. The status 2 tells a wrong
    // call apart from a finished run, which returns 0.
    std::fprintf(stderr, "usage: screen_switch_probe plumaro|bare [RUNS]\n");
    return 2;
}
