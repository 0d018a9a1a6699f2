#include "application.h"

#include <iostream>

#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "Plumaro.h"
#include "guard.h"
#include "qt_platform.h"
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

int run_plumaro(int argc, char** argv) {
    Application application(argc, argv);
    prepare_application(application);
    QtPlatform platform;
    Plumaro window(platform);
    // A check that an installed copy starts (the Debian package's test): with PLUMARO_EXIT_AT_FIRST_PAINT
    // set, the application says "first paint" on standard output and quits once the window is drawn.
    FirstPaintExit exit_at_first_paint;
    if (qEnvironmentVariableIsSet("PLUMARO_EXIT_AT_FIRST_PAINT"))
        window.installEventFilter(&exit_at_first_paint);
    window.show();
    return application.exec();
}

} // namespace plumaro
