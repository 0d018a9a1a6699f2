#include "application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Plumaro.h"
#include "guard.h"
#include "qt_platform.h"
#include "theme.h"

namespace plumaro {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Plumaro"));
    setApplicationVersion(QStringLiteral("1.3.2"));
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
    window.show();
    return application.exec();
}

} // namespace plumaro
