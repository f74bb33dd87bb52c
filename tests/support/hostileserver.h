#pragma once

// The hostile CalDAV server of the sync's tests (hostilecaldav.py) in one of its modes, on 127.0.0.1 (or
// another loopback address) at a free port, with the requests that reached it.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace corvane::test {

class HostileServer {
public:
    explicit HostileServer(const QString &mode, const QStringList &options = {});
    ~HostileServer();
    HostileServer(const HostileServer &) = delete;
    HostileServer &operator=(const HostileServer &) = delete;

    // Serves https with a certificate of its own, made now; call before start().
    bool useOwnCertificate();
    // The SHA-256 fingerprint of that certificate, as the sync shows it.
    QString fingerprint() const;

    bool start(const QString &host = QStringLiteral("127.0.0.1"));
    QUrl url() const;
    quint16 port() const { return m_port; }
    QString error() const { return m_error; }

    // Every request that reached the server so far: method, path, authorization, host.
    QList<QJsonObject> requests() const;
    // The requests that carried credentials.
    int requestsWithCredentials() const;

private:
    QTemporaryDir m_folder;
    QString m_mode;
    QStringList m_options;
    QString m_host;
    quint16 m_port = 0;
    QProcess m_process;
    QString m_error;
    bool m_tls = false;
};

// How far this process's resident memory rose above what it was when the watch began, at its peak, in MB
// (Linux's VmHWM, reset when the watch begins).
class MemoryPeak {
public:
    MemoryPeak();
    qint64 growthMb() const;

private:
    qint64 m_startKb;
};

} // namespace corvane::test
