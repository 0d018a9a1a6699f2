#include "application.h"

#include <iostream>

#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <string>

#include "Plumaro.h"
#include "data_folder.h"
#include "guard.h"
#include "qt_platform.h"
#include "single_instance.h"
#include "theme.h"

namespace plumaro {

namespace {
class FirstPaintExit final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            std::cout << "first paint" << std::endl;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Plumaro"));
    setApplicationVersion(QStringLiteral("1.3.2"));
    // The menu entry's name (org.plumaro.Plumaro.desktop) and its icon, rendered from plumaro.svg at build
    // time: the task bar, the dock and the window switcher show and group the window under them.
    setDesktopFileName(QStringLiteral("org.plumaro.Plumaro"));
    QIcon icon;
    for (const int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/plumaro.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    run_guarded("handling an event", [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void prepare_application(QApplication& application) {
    theme::apply_dark_appearance(application); // before the window exists
    // The toolkit's own dialogs (file and colour choosers, standard buttons) speak French like the rest.
    auto* toolkit_texts = new QTranslator(&application);
    if (toolkit_texts->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit_texts);
}

int run_plumaro(const char* program, const QStringList& files) {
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
            platform.show_error(nullptr, QStringLiteral("Erreur"),
                                QStringLiteral("Plumaro est déjà ouvert, mais sa fenêtre ne répond pas. "
                                               "Fermez-la, puis relancez Plumaro."));
            return 1;
        }
    }

    Plumaro window(platform); // finds the same data folder, and says why when it cannot be used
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
