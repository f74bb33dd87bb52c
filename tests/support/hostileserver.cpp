/*
 * Runs hostilecaldav.py under python3 in a given mode, with a temporary folder that holds its
 * certificate, key and request log. The script's first line of output is its port.
 * useOwnCertificate() has to come before start(), because start() passes the certificate and key
 * only when m_tls is set. requests() reads back the JSON line logged for each request. MemoryPeak
 * measures how far this process's peak resident memory rose, through Linux's /proc files.
 */
#include "hostileserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>

namespace corvane::test {

HostileServer::HostileServer(const QString &mode, const QStringList &options)
    : m_mode(mode), m_options(options) {}

HostileServer::~HostileServer() {
    // Kills without a terminate first, and waits up to 5 s for the end.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5'000);
}

bool HostileServer::useOwnCertificate() {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-keyout", m_folder.filePath(QStringLiteral("key.pem")), "-out",
                   m_folder.filePath(QStringLiteral("cert.pem"))});
    // TLS is turned on only when openssl finishes within 60 s and exits 0; on failure the server
    // stays on http.
    m_tls = openssl.waitForFinished(60'000) && openssl.exitCode() == 0;
    if (!m_tls)
        m_error = QStringLiteral("openssl could not make a certificate");
    return m_tls;
}

QString HostileServer::fingerprint() const {
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(m_folder.filePath(QStringLiteral("cert.pem")));
    // An empty string when the certificate file is missing or holds no certificate; otherwise the
    // hex SHA-256 digest with a colon between every pair of digits.
    return certificates.isEmpty()
               ? QString()
               : QString::fromLatin1(certificates.first().digest(QCryptographicHash::Sha256).toHex(':'));
}

bool HostileServer::start(const QString &host) {
    m_host = host;
    QStringList arguments = {QStringLiteral(CORVANE_TEST_SUPPORT_DIR "/hostilecaldav.py"),
                             QStringLiteral("--mode"),
                             m_mode,
                             QStringLiteral("--host"),
                             host,
                             QStringLiteral("--log"),
                             m_folder.filePath(QStringLiteral("requests.log"))};
    if (m_tls)
        arguments << QStringLiteral("--cert") << m_folder.filePath(QStringLiteral("cert.pem"))
                  << QStringLiteral("--key") << m_folder.filePath(QStringLiteral("key.pem"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments + m_options);
    // It prints its port once it listens.
    if (!m_process.waitForStarted(10'000) || !m_process.waitForReadyRead(20'000)) {
        m_error = QStringLiteral("the hostile server did not start");
        return false;
    }
    // Only the first line is read; output that is not a number gives port 0, and start() then
    // fails.
    m_port = quint16(m_process.readLine().trimmed().toUInt());
    return m_port != 0;
}

QUrl HostileServer::url() const {
    // The scheme and host fill %1 and %2, then the port fills %3.
    return QUrl(QStringLiteral("%1://%2:%3/").arg(m_tls ? "https" : "http", m_host).arg(m_port));
}

QList<QJsonObject> HostileServer::requests() const {
    QFile log(m_folder.filePath(QStringLiteral("requests.log")));
    QList<QJsonObject> all;
    // Before any request has been logged there is no file, and the list is empty.
    if (!log.open(QIODevice::ReadOnly))
        return all;
    while (!log.atEnd())
        all << QJsonDocument::fromJson(log.readLine()).object();
    return all;
}

int HostileServer::requestsWithCredentials() const {
    int count = 0;
    for (const QJsonObject &request : requests())
        if (!request.value(QStringLiteral("authorization")).toString().isEmpty())
            ++count;
    return count;
}

namespace {

// Returns the number after `field` in /proc/self/status, for "VmRSS:   12345 kB" 12345, or 0 when
// the file cannot be read or has no such field.
qint64 statusKb(const QByteArray &field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    return 0;
}

} // namespace

MemoryPeak::MemoryPeak() {
    // Writing 5 sets the peak back to the present size.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    // The resident size right after the reset is the baseline that the peak is measured against.
    m_startKb = statusKb("VmRSS:");
}

qint64 MemoryPeak::growthMb() const {
    // The growth in kB is divided down with truncation: a rise of 3000 kB reports 2 MB.
    return (statusKb("VmHWM:") - m_startKb) / 1024;
}

} // namespace corvane::test
