// Desktop notifications through the freedesktop Notifications service on the session bus.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

#include "app/qt_platform.h"

namespace plumaro {

namespace {
constexpr int notification_call_timeout_ms = 3000; // a stuck service must not hold the window long
}

bool QtPlatform::notify(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    // A desktop starts its notification daemon on the first call when it is only activatable.
    QDBusConnectionInterface* names = bus.interface();
    if (names == nullptr || (!names->isServiceRegistered(service).value() &&
                             !names->activatableServiceNames().value().contains(service)))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/Notifications"), service, QStringLiteral("Notify"));
    call << QStringLiteral("Plumaro") << 0u << QStringLiteral("org.plumaro.Plumaro") << summary << body
         << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("org.plumaro.Plumaro")}} << -1;
    const QDBusMessage reply = bus.call(call, QDBus::Block, notification_call_timeout_ms);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace plumaro
