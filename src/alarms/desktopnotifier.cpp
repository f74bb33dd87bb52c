/*
 * Shows alarms through the freedesktop notification service on the session bus, using only
 * asynchronous calls. The constructor subscribes to the service's ActionInvoked and
 * NotificationClosed signals and asks for its capabilities, which set whether bodies are markup.
 * notify sends Notify and keeps the id from the reply in m_id. close, actionInvoked and
 * notificationClosed compare against that id and reset it to zero. Zero means no notification of
 * ours is shown.
 */
#include "alarms/desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace corvane {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString snoozeKey = QStringLiteral("snooze");
const QString dismissKey = QStringLiteral("dismiss");

QDBusMessage call(const QString &method) {
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is subscribed, and m_bodyMarkup keeps its default of true.
    if (!bus.isConnected())
        return;
    bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
    // The only purpose of the capabilities reply is to set m_bodyMarkup.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<QStringList> reply = *finished;
        // An error reply leaves the markup default as it was.
        if (reply.isValid())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        finished->deleteLater();
    });
}

void DesktopNotifier::notify(const QString &summary, const QString &body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // m_id is sent as the replaces id: 0 asks for a new notification, and a live id makes the
    // server replace the one already shown.
    QDBusMessage message = call(QStringLiteral("Notify"));
    const QStringList actions{snoozeKey, tr("Snooze 5 minutes"), dismissKey, tr("Dismiss")};
    // The alarm stays until it is dealt with: no expiry, and urgency "critical".
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)}};
    // app name, replaces id, icon, summary, body, actions, hints, timeout (0: never expires)
    message << QStringLiteral("Corvane") << m_id << QStringLiteral("appointment-soon") << summary << body
            << actions << hints << 0;
    // Not waited for: a missing service only gives an error reply.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<uint> reply = *finished;
        // An error reply leaves m_id unchanged, so shown() stays false when no notification was
        // shown before.
        if (reply.isValid())
            m_id = reply.value();
        finished->deleteLater();
    });
}

void DesktopNotifier::close() {
    // With nothing shown, no call is sent.
    if (m_id == 0)
        return;
    QDBusMessage message = call(QStringLiteral("CloseNotification"));
    message << m_id;
    // The id is cleared before the call goes out, so shown() is false at once, whatever the server
    // answers.
    m_id = 0;
    QDBusConnection::sessionBus().asyncCall(message);
}

void DesktopNotifier::actionInvoked(uint id, const QString &action) {
    // ActionInvoked reaches every listener on the bus, so answers to other programs' notifications
    // are ignored. The zero check keeps an id of 0 from matching while nothing is shown.
    if (id == 0 || id != m_id)
        return;
    // The id is cleared before the signals go out, so a handler that calls close() sends nothing.
    m_id = 0;
    if (action == snoozeKey)
        emit snoozeRequested();
    else if (action == dismissKey)
        emit dismissRequested();
}

// The close reason is ignored: any closing of our notification means it is gone.
void DesktopNotifier::notificationClosed(uint id, uint) {
    if (id == m_id)
        m_id = 0;
}

} // namespace corvane
