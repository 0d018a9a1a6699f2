#include "app/application.h"

#include <csignal>
#include <cstdio>

#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/Plumaro.h"
#include "app/data_folder.h"
#include "app/guard.h"
#include "app/language.h"
#include "app/qt_platform.h"
#include "app/single_instance.h"
#include "app/theme.h"

namespace plumaro {

namespace {
class FirstPaintExit final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};
// The window icon, decoded only when the desktop asks for it: QIcon::addFile would decode every size and
// look through the image plug-ins at once, before the window is even shown (the offscreen platform never
// asks at all).
class WindowIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new WindowIconEngine; }
    QString key() const override { return QStringLiteral("PlumaroWindowIcon"); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        QList<QSize> sizes;
        for (const int side : sides)
            sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side).boundedTo(QSize(sides.back(), sides.back()));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize wanted = actualSize(size, mode, state);
        if (wanted.isEmpty())
            return {};
        // The smallest drawing at least as large as asked for, scaled down when it is not the same size.
        int side = sides.back();
        for (const int candidate : sides) {
            if (candidate >= wanted.width()) {
                side = candidate;
                break;
            }
        }
        QPixmap drawn = decoded(side);
        if (drawn.isNull() || drawn.size() == wanted)
            return drawn;
        return drawn.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    static constexpr std::array<int, 3> sides = {48, 128, 256};

    // Decoded once each, as PNG straight away: no image plug-in is looked at (QPixmap::load, even told
    // the format, would load every installed one to ask it first).
    QPixmap decoded(int side) {
        QPixmap& kept = kept_[side];
        if (kept.isNull()) {
            QImageReader png(QStringLiteral(":/icons/%1/plumaro.png").arg(side), "png");
            png.setAutoDetectImageFormat(false);
            kept = QPixmap::fromImage(png.read());
        }
        return kept;
    }

    std::map<int, QPixmap> kept_;
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Plumaro"));
    setApplicationVersion(QStringLiteral("1.3.2"));
    // The menu entry's name (org.plumaro.Plumaro.desktop) and its icon, rendered from plumaro.svg at build
    // time: the task bar, the dock and the window switcher show and group the window under them.
    setDesktopFileName(QStringLiteral("org.plumaro.Plumaro"));
    setWindowIcon(window_icon());
}

QIcon window_icon() {
    return QIcon(new WindowIconEngine);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    run_guarded("handling an event", [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void prepare_application(QApplication& application) {
    theme::apply_dark_appearance(application); // before the window exists
    // Every run starts in French, the toolkit's own dialogs (file and colour choosers, standard buttons)
    // too; the login screen's language choice changes both.
    language::use(QStringLiteral("Français"));
}

void ignore_file_size_signal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

int run_plumaro(const char* program, const QStringList& files) {
    ignore_file_size_signal();
    // The toolkit gets the program's name alone: nothing else is read from the command line.
    std::string program_name = program != nullptr ? program : "plumaro";
    int toolkit_argc = 1;
    char* toolkit_argv[] = {program_name.data(), nullptr};
    Application application(toolkit_argc, toolkit_argv);
    prepare_application(application);
    QtPlatform platform;

    // A second launch for the same data folder hands its files to the running window and ends. A data
    // folder that cannot be used has no guard: the window says why, and nothing is written.
    const DataFolder data_folder = prepare_data_folder(std::nullopt);
    std::unique_ptr<InstanceGuard> guard;
    if (!data_folder.problem) {
        guard = std::make_unique<InstanceGuard>(data_folder.path);
        switch (guard->claim(files)) {
        case InstanceGuard::Claim::first:
            break;
        case InstanceGuard::Claim::handed_over:
            return 0;
        case InstanceGuard::Claim::unreachable:
            platform.show_error(nullptr, Plumaro::tr("Erreur"),
                                Plumaro::tr("Plumaro est déjà ouvert, mais sa fenêtre ne répond pas. "
                                            "Fermez-la, puis relancez Plumaro."));
            return 1;
        case InstanceGuard::Claim::not_listening:
            platform.show_error(nullptr, Plumaro::tr("Erreur"),
                                Plumaro::tr("Plumaro est déjà ouvert, mais ce lancement ne peut pas lui "
                                            "transmettre de fichiers. Utilisez la fenêtre déjà ouverte."));
            return 1;
        }
    }

    Plumaro window(platform, data_folder); // says why when the data folder cannot be used
    // A check that an installed copy starts (the Debian package's test): with PLUMARO_EXIT_AT_FIRST_PAINT
    // set, the application says "first paint" on standard output and quits once the window is drawn.
    FirstPaintExit exit_at_first_paint;
    if (qEnvironmentVariableIsSet("PLUMARO_EXIT_AT_FIRST_PAINT"))
        window.installEventFilter(&exit_at_first_paint);
    window.show();
    if (guard)
        guard->on_hand_over([&window](const QStringList& handed_over) {
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
            window.show();
            window.raise();
            window.activateWindow();
            if (!handed_over.isEmpty())
                window.receive_files(handed_over);
        });
    if (!files.isEmpty())
        window.receive_files(files);
    return application.exec();
}

} // namespace plumaro
