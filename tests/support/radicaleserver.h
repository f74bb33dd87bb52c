#pragma once

// A CalDAV server of our own for the sync tests: Radicale on 127.0.0.1 at a free port, keeping its
// calendars in a temporary folder, stopped and removed when the fixture goes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace corvane::test {

class RadicaleServer {
public:
    // Without a user and password any name logs in; with them, Radicale checks a htpasswd file.
    RadicaleServer() = default;
    RadicaleServer(const QString &user, const QString &password);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer &) = delete;
    RadicaleServer &operator=(const RadicaleServer &) = delete;

    // Serves https with a certificate of its own (self-signed, made for 127.0.0.1); call before start().
    // False when the certificate could not be made.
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

private:
    bool launch();
    bool answers() const;

    QTemporaryDir m_folder;
    QString m_user;
    QString m_password;
    quint16 m_port = 0;
    QProcess m_process;
    QString m_error;
    bool m_tls = false;
};

} // namespace corvane::test
