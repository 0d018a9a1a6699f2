// Screen switches timed from the call to the end of the first paint, in Plumaro or in a bare Qt program
// with the same widgets (compare_screens.py runs both side by side):
//   - the dashboard of 10, 200 and 1,000 tiles, built over the previous dashboard;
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
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "Plumaro.h"
#include "application.h"
#include "qt_platform.h"

namespace {

constexpr int tile_counts[] = {10, 200, 1000};

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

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

int runs_for(int tiles, int runs) {
    return std::max(3, tiles >= 1000 ? runs / 4 : runs);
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
    const std::vector<plumaro::store::SubjectTile> defaults = window.subjects_data;

    for (const int tiles : tile_counts) {
        window.subjects_data.clear();
        for (int i = 0; i < tiles; ++i)
            window.subjects_data.push_back({"Matière " + std::to_string(i), defaults[std::size_t(i) % 10].color,
                                            1 + i / 4, i % 4, 1, 1});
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
    window.subjects_data = defaults;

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

class BareWindow final : public QMainWindow {
public:
    BareWindow() {
        container_ = new QFrame(this);
        auto* layout = new QVBoxLayout(container_);
        layout->setContentsMargins(0, 0, 0, 0);
        setCentralWidget(container_);
    }

    void show_login() {
        replace_screen();
        setFixedSize(450, 550);
        auto* column = new QVBoxLayout(screen_);
        column->addWidget(new QLabel(QStringLiteral("Plumaro"), screen_));
        column->addWidget(new QLineEdit(screen_));
        auto* password = new QLineEdit(screen_);
        password->setEchoMode(QLineEdit::Password);
        column->addWidget(password);
        column->addWidget(new QPushButton(QStringLiteral("Connexion"), screen_));
    }

    void show_dashboard(int tiles) {
        replace_screen();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(900, 900);
        auto* row = new QHBoxLayout(screen_);
        row->setContentsMargins(0, 0, 0, 0);
        auto* side_bar = new QWidget(screen_);
        side_bar->setFixedWidth(180);
        auto* bar = new QVBoxLayout(side_bar);
        for (const char* label : {"Importer", "Notes", "Paramètres", "Déconnexion"})
            bar->addWidget(new QPushButton(QString::fromUtf8(label), side_bar));
        bar->addStretch(1);
        row->addWidget(side_bar);
        auto* area = new QScrollArea(screen_);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row->addWidget(area, 1);
        auto* grid_widget = new QWidget;
        auto* grid = new QGridLayout(grid_widget);
        for (int column = 0; column < 4; ++column)
            grid->setColumnStretch(column, 1);
        grid->addWidget(new QLabel(QStringLiteral("Mes Matières"), grid_widget), 0, 0, 1, 4);
        for (int i = 0; i < tiles; ++i) {
            auto* tile = new QPushButton(QStringLiteral("Matière %1").arg(i), grid_widget);
            tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            grid->addWidget(tile, 1 + i / 4, i % 4);
            grid->setRowMinimumHeight(1 + i / 4, 140);
        }
        grid->setRowStretch(2 + (tiles - 1) / 4, 1);
        area->setWidget(grid_widget);
    }

private:
    QFrame* container_ = nullptr;
    QWidget* screen_ = nullptr;

    void replace_screen() {
        delete screen_;
        screen_ = new QWidget(container_);
        container_->layout()->addWidget(screen_);
    }
};

int run_bare(int argc, char** argv, int runs) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    BareWindow window;
    window.show_login();
    window.show();
    settle();
    for (const int tiles : tile_counts) {
        window.show_dashboard(tiles);
        settle();
        const double ms = median_ms(
            runs_for(tiles, runs), [] {},
            [&] {
                window.show_dashboard(tiles);
                settle();
                window.repaint();
            });
        std::printf("dashboard of %d tiles: %.3f\n", tiles, ms);
    }
    const double login = median_ms(
        runs,
        [&] {
            window.show_login();
            settle();
            window.repaint();
        },
        [&] {
            window.show_dashboard(10);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (mode == "plumaro")
        return run_plumaro(argc, argv, runs);
    if (mode == "bare")
        return run_bare(argc, argv, runs);
    std::fprintf(stderr, "usage: screen_switch_probe plumaro|bare [RUNS]\n");
    return 2;
}
