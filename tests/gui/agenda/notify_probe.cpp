// Sends one desktop notification through the program's own platform (QtPlatform::notify, Qt D-Bus) and
// says whether it went: exit 0 when the notification service took it, 3 when there was none.
#include <cstdio>

#include <QCoreApplication>

#include "app/qt_platform.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    plumaro::QtPlatform platform;
    const bool sent =
        platform.notify(QStringLiteral("Pour demain : 1 devoir"), QStringLiteral("Maths : Exercices 3 et 4"));
    std::printf("%s\n", sent ? "sent" : "not sent");
    return sent ? 0 : 3;
}
