#pragma once

// A CalDAV server of our own for the sync tests: Radicale or Xandikos on 127.0.0.1 at a free port, keeping
// its calendars in a temporary folder, stopped and removed when the fixture goes. The sync tests run
// against either: CORVANE_CALDAV_SERVER=xandikos picks Xandikos where a test does not ask for one.

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>

namespace corvane::test {

class CalendarServer {
public:
    enum class Kind { Radicale, Xandikos };
    // The server the environment asks for (Radicale unless CORVANE_CALDAV_SERVER says "xandikos").
    static Kind chosen();

    // Any name logs in.
    explicit CalendarServer(Kind kind = chosen());
    // Radicale checking a htpasswd file.
    CalendarServer(const QString &user, const QString &password);
    ~CalendarServer();
    CalendarServer(const CalendarServer &) = delete;
    CalendarServer &operator=(const CalendarServer &) = delete;

    Kind kind() const { return m_kind; }
    QString name() const;

    // Serves https with a certificate of its own (self-signed, made for 127.0.0.1); call before start().
    // False when the certificate could not be made or the server cannot serve https.
    bool useOwnCertificate();
    QString certificateFile() const;

    // Starts the server and waits until it answers; false (with the reason in error()) when it did not.
    bool start();
    // Ends the server; its calendars stay and a later start() serves them again on the same port.
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    quint16 port() const { return m_port; }
    QUrl url() const;
    QString error() const { return m_error; }

    // Puts bytes in place of a resource of the calendar at `calendar` behind the server's back, as a
    // broken disk or another program writing the storage would: bytes no client may PUT (cut off, not
    // iCalendar). False where the server would then fail every request on the calendar instead of
    // serving them (Radicale), so a test has nothing to look at.
    bool replaceInStorage(const QUrl &calendar, const QString &name, const QByteArray &bytes);
    // Puts resources (name, bytes) into the storage of Xandikos's calendar at `calendar` at once, as one
    // commit: far faster than a write each. False for Radicale.
    bool putInStorage(const QUrl &calendar, const QList<std::pair<QString, QByteArray>> &resources);
    // Makes a calendar at `path` of the server (with its display name, when given), as `user`; false
    // when the server did not answer 201 within 30 s.
    bool makeCalendar(const QString &path, const QString &displayName, const QString &user,
                      const QString &password = QString());

private:
    bool launch();
    QStringList radicaleArguments() const;
    QStringList xandikosArguments() const;
    bool answers() const;

    Kind m_kind;
    QTemporaryDir m_folder;
    QString m_user;
    QString m_password;
    quint16 m_port = 0;
    QProcess m_process;
    QString m_error;
    bool m_tls = false;
};

} // namespace corvane::test
