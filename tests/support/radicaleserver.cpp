/*
 * Runs Radicale as "python3 -m radicale", giving every setting on the command line: host and port,
 * a storage folder in a temporary directory, optional TLS, and authentication that is either off
 * or checked against a plain htpasswd file. start() writes that file when a user is set, then
 * tries launch() up to five times, using a new port for each retry. launch() polls answers() every
 * 50 ms for up to 20 s. stop() ends the process but keeps the temporary folder and m_port, so a
 * later start() serves the same calendars at the same address.
 */
#include "radicaleserver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace corvane::test {

namespace {

// A port no one listens on now; the server may still lose it to another program before it binds.
quint16 freePort() {
    QTcpServer probe;
    // Returns 0 when no port can be had; the probe is destroyed on return, which frees the port
    // again.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

RadicaleServer::RadicaleServer(const QString &user, const QString &password)
    : m_user(user), m_password(password) {}

RadicaleServer::~RadicaleServer() {
    stop();
}

QUrl RadicaleServer::url() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(m_tls ? "https" : "http").arg(m_port));
}

QString RadicaleServer::certificateFile() const {
    return m_folder.filePath(QStringLiteral("cert.pem"));
}

bool RadicaleServer::useOwnCertificate() {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-keyout", m_folder.filePath(QStringLiteral("key.pem")), "-out", certificateFile()});
    // TLS is turned on only when openssl exits 0 within 60 s; otherwise launch() serves plain
    // http.
    m_tls = openssl.waitForFinished(60'000) && openssl.exitCode() == 0;
    if (!m_tls)
        m_error = QStringLiteral("openssl could not make a certificate");
    return m_tls;
}

bool RadicaleServer::start() {
    // QTemporaryDir can fail to create its folder, and nothing would then have a place to go.
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!m_user.isEmpty()) {
        QFile users(m_folder.filePath(QStringLiteral("users")));
        // Writes one "user:password" line in plain text, which matches the "plain" encryption
        // given to Radicale in launch(); each start rewrites the file.
        if (!users.open(QIODevice::WriteOnly) ||
            users.write((m_user + u':' + m_password + u'\n').toUtf8()) < 0) {
            m_error = QStringLiteral("cannot write the htpasswd file");
            return false;
        }
    }
    // The port a run had is kept, so clients find a restarted server where they left it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // On a restart the first attempt reuses the kept port: with m_port 5000, attempt 0 tries
        // 5000 and any retry takes a new free port. A first start always draws a new one.
        if (m_port == 0 || attempt > 0)
            m_port = freePort();
        if (launch())
            return true;
    }
    return false;
}

bool RadicaleServer::launch() {
    QStringList arguments = {QStringLiteral("-m"),
                             QStringLiteral("radicale"),
                             QStringLiteral("--config"),
                             QString(),
                             QStringLiteral("--server-hosts"),
                             QStringLiteral("127.0.0.1:%1").arg(m_port),
                             QStringLiteral("--storage-filesystem-folder"),
                             m_folder.filePath(QStringLiteral("collections")),
                             QStringLiteral("--logging-level"),
                             QStringLiteral("critical")};
    // The certificate and key come from useOwnCertificate(); without it no https options are
    // passed.
    if (m_tls)
        arguments << QStringLiteral("--server-ssl") << QStringLiteral("--server-certificate")
                  << certificateFile() << QStringLiteral("--server-key")
                  << m_folder.filePath(QStringLiteral("key.pem"));
    if (m_user.isEmpty()) {
        arguments << QStringLiteral("--auth-type") << QStringLiteral("none");
    } else {
        arguments << QStringLiteral("--auth-type") << QStringLiteral("htpasswd")
                  << QStringLiteral("--auth-htpasswd-filename") << m_folder.filePath(QStringLiteral("users"))
                  << QStringLiteral("--auth-htpasswd-encryption") << QStringLiteral("plain")
                  << QStringLiteral("--auth-delay") << QStringLiteral("0");
    }
    // Radicale's stderr goes to the test's own output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10'000)) {
        m_error = QStringLiteral("radicale did not start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(20'000);
    while (!deadline.hasExpired()) {
        // A process that exits early, for example because another program took the port, fails
        // this attempt so that start() can retry on another port.
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("radicale ended at start (exit %1)").arg(m_process.exitCode());
            return false;
        }
        if (answers())
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("radicale did not answer on port %1").arg(m_port);
    // The process is stopped so a retry can start the same QProcess again.
    stop();
    return false;
}

// Whether the server answers an HTTP request at all (any status will do); with https, whether it takes
// connections.
bool RadicaleServer::answers() const {
    // Every check opens a new connection and allows 500 ms for it.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(500))
        return false;
    // No TLS handshake is tried, so with https a connection that is taken already counts as
    // answering.
    if (m_tls)
        return true;
    socket.write("OPTIONS / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    if (!socket.waitForBytesWritten(500))
        return false;
    // Any status will do; only the "HTTP/" at the start of the reply is checked.
    return socket.waitForReadyRead(2'000) && socket.readAll().startsWith("HTTP/");
}

void RadicaleServer::stop() {
    // A server that is not running is left alone, so calling stop() before the destructor runs it
    // again is harmless.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A terminate first, and a kill only when the process is still running after 5 s.
    m_process.terminate();
    if (!m_process.waitForFinished(5'000)) {
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

} // namespace corvane::test
