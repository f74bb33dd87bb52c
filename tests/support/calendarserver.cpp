#include "calendarserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace corvane::test {

namespace {

// A port no one listens on now; the server may still lose it to another program before it binds.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

CalendarServer::Kind CalendarServer::chosen() {
    // Any value other than xandikos, unset included, gives Radicale.
    return qEnvironmentVariable("CORVANE_CALDAV_SERVER") == QLatin1String("xandikos") ? Kind::Xandikos
                                                                                      : Kind::Radicale;
}

CalendarServer::CalendarServer(Kind kind) : m_kind(kind) {}

// A server with a login is always Radicale.
CalendarServer::CalendarServer(const QString &user, const QString &password)
    : m_kind(Kind::Radicale), m_user(user), m_password(password) {}

CalendarServer::~CalendarServer() {
    stop();
}

QString CalendarServer::name() const {
    return m_kind == Kind::Xandikos ? QStringLiteral("xandikos") : QStringLiteral("radicale");
}

QUrl CalendarServer::url() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(m_tls ? "https" : "http").arg(m_port));
}

QString CalendarServer::certificateFile() const {
    return m_folder.filePath(QStringLiteral("cert.pem"));
}

bool CalendarServer::useOwnCertificate() {
    // Radicale only: openssl makes a self-signed key and certificate in the folder. https is
    // switched on only if openssl finishes within 60 seconds with exit code 0; otherwise m_error
    // says why.
    if (m_kind != Kind::Radicale) {
        m_error = name() + QStringLiteral(" serves no https of its own");
        return false;
    }
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-keyout", m_folder.filePath(QStringLiteral("key.pem")), "-out", certificateFile()});
    m_tls = openssl.waitForFinished(60'000) && openssl.exitCode() == 0;
    if (!m_tls)
        m_error = QStringLiteral("openssl could not make a certificate");
    return m_tls;
}

bool CalendarServer::start() {
    // Fails early without a folder. With a user, it writes users as user:password in plain text,
    // which radicaleArguments names with plain encryption.
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!m_user.isEmpty()) {
        QFile users(m_folder.filePath(QStringLiteral("users")));
        if (!users.open(QIODevice::WriteOnly) ||
            users.write((m_user + u':' + m_password + u'\n').toUtf8()) < 0) {
            m_error = QStringLiteral("cannot write the htpasswd file");
            return false;
        }
    }
    // The port a run had is kept, so clients find a restarted server where they left it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first attempt reuses a port from an earlier run. Each retry, up to five in all,
        // takes a new free port, since another program may grab the one probed.
        if (m_port == 0 || attempt > 0)
            m_port = freePort();
        if (launch())
            return true;
    }
    return false;
}

QStringList CalendarServer::radicaleArguments() const {
    // Radicale listens only on the loopback port, keeps collections under the folder and logs only
    // critical messages. With https it adds the certificate and key. It needs no login unless a
    // user was given; then it checks the users file with no delay after a failed login.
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
    return arguments;
}

// Xandikos asks for no password; its one user is "anna", whose calendars are under /anna/calendars/.
QStringList CalendarServer::xandikosArguments() const {
    return {QStringLiteral("/usr/bin/xandikos"),
            QStringLiteral("--directory"),
            m_folder.filePath(QStringLiteral("xandikos")),
            QStringLiteral("--autocreate"),
            QStringLiteral("--current-user-principal"),
            QStringLiteral("/anna/"),
            QStringLiteral("--listen-address"),
            QStringLiteral("127.0.0.1"),
            QStringLiteral("--port"),
            QString::number(m_port)};
}

bool CalendarServer::launch() {
    const QStringList arguments = m_kind == Kind::Xandikos ? xandikosArguments() : radicaleArguments();
    // Xandikos logs every request on standard error.
    if (m_kind == Kind::Xandikos)
        m_process.setStandardErrorFile(QProcess::nullDevice());
    else
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Both servers run under python3, which is why Xandikos's arguments begin with its script
    // path.
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10'000)) {
        m_error = name() + QStringLiteral(" did not start: ") + m_process.errorString();
        return false;
    }
    // Polls every 50 ms for up to 20 seconds. A process that exits meanwhile fails at once with
    // its exit code, and one still silent at the deadline is stopped so the next attempt starts
    // clean.
    const QDeadlineTimer deadline(20'000);
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) {
            m_error = name() + QStringLiteral(" ended at start (exit %1)").arg(m_process.exitCode());
            return false;
        }
        if (answers())
            return true;
        QThread::msleep(50);
    }
    m_error = name() + QStringLiteral(" did not answer on port %1").arg(m_port);
    stop();
    return false;
}

// Whether the server answers an HTTP request at all (any status will do); with https, whether it takes
// connections.
bool CalendarServer::answers() const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(500))
        return false;
    // A TLS server can't be asked in plain HTTP, so an accepted connection counts as up.
    if (m_tls)
        return true;
    socket.write("OPTIONS / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    if (!socket.waitForBytesWritten(500))
        return false;
    return socket.waitForReadyRead(2'000) && socket.readAll().startsWith("HTTP/");
}

void CalendarServer::stop() {
    // Asks the process to end, waits five seconds, then kills it. A process that is not running is
    // left alone, so the destructor may call this after an earlier stop.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5'000)) {
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

} // namespace corvane::test

namespace corvane::test {

// Sends MKCALENDAR to path, resolved against url, with Basic credentials, and adds an XML body
// only when a display name is given, escaped first. The 30-second transfer timeout lets the local
// event loop end even if the server hangs. Only status 201 counts as made.
bool CalendarServer::makeCalendar(const QString &path, const QString &displayName, const QString &user,
                                  const QString &password) {
    QByteArray body;
    if (!displayName.isEmpty())
        body =
            "<?xml version=\"1.0\"?><c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
            "<d:set><d:prop><d:displayname>" +
            displayName.toHtmlEscaped().toUtf8() + "</d:displayname></d:prop></d:set></c:mkcalendar>";
    QNetworkAccessManager network;
    QNetworkRequest request(url().resolved(QUrl(path)));
    request.setRawHeader("Authorization", "Basic " + (user + u':' + password).toUtf8().toBase64());
    request.setTransferTimeout(30'000);
    QNetworkReply *reply = network.sendCustomRequest(request, "MKCALENDAR", body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool made = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 201;
    delete reply;
    return made;
}

bool CalendarServer::replaceInStorage(const QUrl &calendar, const QString &name, const QByteArray &bytes) {
    // replaceInStorage is putInStorage with a single resource.
    return putInStorage(calendar, {{name, bytes}});
}

bool CalendarServer::putInStorage(const QUrl &calendar,
                                  const QList<std::pair<QString, QByteArray>> &resources) {
    // Only Xandikos storage can be written this way; Radicale always gives false.
    if (m_kind != Kind::Xandikos)
        return false;
    // Each calendar is a git repository whose committed files Xandikos serves.
    const QString folder = m_folder.filePath(QStringLiteral("xandikos")) + calendar.path();
    // The -- keeps a name that begins with a dash from being read as a git option.
    QStringList add{QStringLiteral("add"), QStringLiteral("--")};
    for (const auto &[name, bytes] : resources) {
        QFile file(QDir(folder).filePath(name));
        // Stops at the first file it cannot write fully; files written before it stay on disk
        // uncommitted.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        add << name;
    }
    const auto git = [&folder](const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral("git"),
                      QStringList{"-c", "user.name=Test", "-c", "user.email=test@example.org"} + arguments);
        return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    return git(add) && git({"commit", "-q", "-m", "Written behind the server's back"});
}

} // namespace corvane::test
