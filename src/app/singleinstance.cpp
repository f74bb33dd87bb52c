#include "app/singleinstance.h"

#include "store/programfolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

namespace corvane {

namespace {

const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
// "sync\n", or "sync <password in base64>\n"; the socket is the user's own.
const QByteArray syncRequest = QByteArrayLiteral("sync");
const QByteArray syncedAnswer = QByteArrayLiteral("synced\n");
const QByteArray failedAnswer = QByteArrayLiteral("failed ");
// The running copy answers from its event loop, which a slow start may keep busy for a while.
constexpr int answerWait = 10'000;

// One socket per data folder, named from its canonical path: copies working on other folders do not
// meet, and a folder reached through a symbolic link is the same folder. The socket lives in the user's
// private runtime folder, where no other user can take its name first.
QString serverNameFor(const QString &folder) {
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        path = QDir(folder).absolutePath();
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // Without a usable runtime folder, a bare name: Qt puts it in the temporary folder.
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                    QStringLiteral("corvane-") + QString::fromLatin1(hash));
}

bool waitForLine(QLocalSocket &socket, const QDeadlineTimer &deadline) {
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_serverName(serverNameFor(dataFolder)),
      m_lock(joinPath(dataFolder, QStringLiteral("corvane.lock"))) {
    // A lock left by a copy that died is recognised by its process id, never by its age: a copy may run
    // for weeks.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    if (m_lock.tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return true; // the folder cannot hold a lock: run rather than refuse to start
    askRunningCopy();
    return false;
}

bool SingleInstance::claimQuietly() {
    if (m_lock.tryLock(0)) {
        listen();
        return true;
    }
    return m_lock.error() != QLockFile::LockFailedError;
}

void SingleInstance::listen() {
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file still there was left by a copy that died.
    if (!m_server->listen(m_serverName)) {
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::readRequest);
}

void SingleInstance::readRequest() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answerRequest(socket); });
        if (socket->bytesAvailable() > 0)
            answerRequest(socket);
    }
}

void SingleInstance::answerRequest(QLocalSocket *socket) {
    if (!socket->canReadLine())
        return;
    const QByteArray request = socket->readLine();
    // A request read while the program still starts (an error box at start runs the event loop) finds no
    // window yet: it stays unanswered rather than answered falsely.
    if (request.startsWith(syncRequest) &&
        (request[syncRequest.size()] == ' ' || request[syncRequest.size()] == '\n')) {
        if (!isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::syncRequested)))
            return;
        QPointer<QLocalSocket> guarded(socket);
        const QByteArray given = request.mid(syncRequest.size()).trimmed();
        const std::optional<QString> password =
            given.isEmpty() ? std::nullopt
                            : std::optional<QString>(QString::fromUtf8(QByteArray::fromBase64(given)));
        emit syncRequested(password, [guarded](const QString &problem) {
            if (!guarded)
                return;
            guarded->write(problem.isEmpty() ? syncedAnswer
                                             : failedAnswer + problem.simplified().toUtf8() + '\n');
            guarded->flush();
        });
        return;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::showRequested)))
        return;
    emit showRequested();
    socket->write(shownAnswer);
}

std::optional<QString> SingleInstance::askRunningCopyToSync(const std::optional<QString> &password,
                                                            int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(2000))
        return std::nullopt;
    socket.write(syncRequest + (password ? ' ' + password->toUtf8().toBase64() : QByteArray()) + '\n');
    socket.waitForBytesWritten(1000);
    if (!waitForLine(socket, QDeadlineTimer(waitMs)))
        return std::nullopt;
    const QByteArray answer = socket.readLine();
    if (answer == syncedAnswer)
        return QString();
    if (answer.startsWith(failedAnswer))
        return QString::fromUtf8(answer.mid(failedAnswer.size()).trimmed());
    return std::nullopt;
}

void SingleInstance::askRunningCopy() {
    // The first copy may have taken the lock a moment ago and not be listening yet.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(500)) {
            socket.write(showRequest);
            socket.waitForBytesWritten(1000);
            m_answered = waitForLine(socket, QDeadlineTimer(answerWait)) && socket.readLine() == shownAnswer;
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(200);
    }
}

} // namespace corvane
