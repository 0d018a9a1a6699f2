// Plumaro's own start-up (dark appearance, account table, login screen), ending at the first paint.
#include "app/Plumaro.h"
#include "app/application.h"
#include "app/qt_platform.h"
#include "bench/gui/startup/first_paint.h"

int main(int argc, char** argv) {
    plumaro::Application application(argc, argv);
    plumaro::prepare_application(application);
    plumaro::QtPlatform platform;
    plumaro::Plumaro window(platform);
    QuitOnFirstPaint quit_on_paint;
    window.installEventFilter(&quit_on_paint);
    window.show();
    return application.exec();
}
