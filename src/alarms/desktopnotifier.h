#pragma once

#include <QObject>
#include <QString>

namespace corvane {

// Shows an alarm through the desktop's notification service (org.freedesktop.Notifications on the session
// bus), with the actions "Snooze 5 minutes" and "Dismiss". Without a session bus or the service nothing
// happens: the alarm panel is the real signal.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject *parent = nullptr);

    // Shows the notification, in place of the one shown before. The body is read as markup when
    // bodyIsMarkup() says so.
    void notify(const QString &summary, const QString &body);
    // Whether the server reads a body as markup; until it has said, taken that it does, so that a text
    // escaped for it is at worst shown with its entities, never as markup.
    bool bodyIsMarkup() const { return m_bodyMarkup; }
    // Takes the notification shown away (the alarm was dealt with in the window).
    void close();
    // A notification is shown and not yet answered or closed.
    bool shown() const { return m_id != 0; }

signals:
    void snoozeRequested();
    void dismissRequested();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    uint m_id = 0;
    bool m_bodyMarkup = true;
};

} // namespace corvane
