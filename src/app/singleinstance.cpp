#include "app/singleinstance.h"

#include "app/instanceprotocol.h"
#include "app/usersocket.h"
#include "store/programfolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/stat.h>

namespace corvane {

using namespace instanceprotocol;

namespace {

// The running copy answers from its event loop, which a slow start may keep busy for a while.
constexpr int answerWait = 10'000;
// A connection that has not sent its request by then is closed.
constexpr int requestWait = 10'000;

// One socket per data folder, named from its canonical path: copies working on other folders do not
// meet, and a folder reached through a symbolic link is the same folder.
QString socketNameFor(const QString &folder) {
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        path = QDir(folder).absolutePath();
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("corvane-") + QString::fromLatin1(hash);
}

// The running copy's one-line answer, read within the deadline and the answer's bound.
QByteArray readAnswer(QLocalSocket &socket, const QDeadlineTimer &deadline) {
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() >= maxAnswer || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return QByteArray();
    }
    return socket.readLine(maxAnswer + 1);
}

// A lock left by a copy that died is recognised by its process id, never by its age: a copy may run for
// weeks.
std::unique_ptr<QLockFile> lockFile(const QString &name) {
    auto lock = std::make_unique<QLockFile>(name);
    lock->setStaleLockTime(0);
    return lock;
}

std::pair<quint64, quint64> fileIdentity(const QString &name) {
    struct stat status {};
    if (::stat(QFile::encodeName(name).constData(), &status) != 0)
        return {};
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_socketName(socketNameFor(dataFolder)),
      m_lockName(joinPath(dataFolder, QStringLiteral("corvane.lock"))), m_lock(lockFile(m_lockName)) {
    connect(&m_lockWatch, &FileWatch::changed, this, &SingleInstance::keepLockInTheFolder);
}

bool SingleInstance::tryLock() {
    if (!m_lock->tryLock(0))
        return false;
    m_lockFile = fileIdentity(m_lockName);
    m_lockWatch.add(m_lockName);
    return true;
}

void SingleInstance::keepLockInTheFolder() {
    if (!m_lock->isLocked() || fileIdentity(m_lockName) == m_lockFile)
        return;
    std::unique_ptr<QLockFile> lock = lockFile(m_lockName);
    if (!lock->tryLock(0)) {
        std::fprintf(stderr, "corvane: the data folder was replaced and another copy holds it now: %s\n",
                     qPrintable(m_lockName));
        return;
    }
    // The old lock is let go of without unlocking: that would remove the new lock file, which has its
    // name. Its file went away with the folder it was in.
    (void)m_lock.release();
    m_lock = std::move(lock);
    m_lockFile = fileIdentity(m_lockName);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    // The first copy may have taken the lock a moment ago and not be listening yet, or be a run without a
    // window about to end.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (tryLock()) {
            listen();
            return true;
        }
        if (m_lock->error() != QLockFile::LockFailedError)
            return true; // the folder cannot hold a lock: run rather than refuse to start
        if (askRunningCopy())
            return false;
        QThread::msleep(200);
    }
    return false;
}

bool SingleInstance::claimBriefly() {
    return tryLock() || m_lock->error() != QLockFile::LockFailedError;
}

bool SingleInstance::claimQuietly() {
    if (tryLock()) {
        listen();
        return true;
    }
    return m_lock->error() != QLockFile::LockFailedError;
}

// In each private folder, so a later copy finds this one whatever runtime folder its environment names.
void SingleInstance::listen() {
    for (const QString &folder : privateSocketFolders()) {
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        const QString name = joinPath(folder, m_socketName);
        // We hold the lock, so a socket file still there was left by a copy that died.
        if (!server->listen(name)) {
            QLocalServer::removeServer(name);
            if (!server->listen(name))
                continue;
        }
        QLocalServer *listening = server.get();
        connect(listening, &QLocalServer::newConnection, this,
                [this, listening] { acceptConnections(listening); });
        m_servers.push_back(std::move(server));
    }
}

void SingleInstance::acceptConnections(QLocalServer *server) {
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt stops reading from the connection once this much waits unread.
        socket->setReadBufferSize(maxRequest);
        // Taken away when the request is read; a sync may then take its time.
        auto *requestTimer = new QTimer(socket);
        requestTimer->setSingleShot(true);
        connect(requestTimer, &QTimer::timeout, socket, &QLocalSocket::abort);
        requestTimer->start(requestWait);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answerRequest(socket); });
        if (socket->bytesAvailable() > 0)
            answerRequest(socket);
    }
}

void SingleInstance::answerRequest(QLocalSocket *socket) {
    const Request request = readRequest(socket->peek(maxRequest));
    if (request == Request::Incomplete)
        return;
    if (request == Request::Refused) {
        socket->abort();
        return;
    }
    // A request read while the program still starts (an error box at start runs the event loop) finds no
    // window yet. An add is told so, and asked again; the others stay unanswered rather than answered
    // falsely.
    const QMetaMethod wanted =
        request == Request::Sync  ? QMetaMethod::fromSignal(&SingleInstance::syncRequested)
        : request == Request::Add ? QMetaMethod::fromSignal(&SingleInstance::addRequested)
                                  : QMetaMethod::fromSignal(&SingleInstance::showRequested);
    if (!isSignalConnected(wanted)) {
        if (request == Request::Add) {
            socket->write(startingAnswer);
            socket->disconnectFromServer();
        }
        return;
    }
    // One request a connection.
    const QByteArray line = socket->readLine(maxRequest + 1);
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    delete socket->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    if (request == Request::Show) {
        emit showRequested();
        socket->write(shownAnswer);
        return;
    }
    QPointer<QLocalSocket> guarded(socket);
    if (request == Request::Add) {
        emit addRequested(requestedPhrase(line), [guarded](const AddOutcome &outcome) {
            if (!guarded)
                return;
            guarded->write(addAnswer(outcome));
            guarded->flush();
        });
        return;
    }
    emit syncRequested([guarded](const QString &problem) {
        if (!guarded)
            return;
        guarded->write(syncAnswer(problem));
        guarded->flush();
    });
}

// Tries the private folders in turn; a socket whose other end is not this user's process is left
// without a word.
bool SingleInstance::connectToRunningCopy(QLocalSocket &socket, int waitMs) const {
    for (const QString &folder : privateSocketFolders()) {
        socket.connectToServer(joinPath(folder, m_socketName));
        if (socket.waitForConnected(waitMs) && peerIsThisUser(socket.socketDescriptor()))
            return true;
        socket.abort();
    }
    return false;
}

std::optional<QString> SingleInstance::askRunningCopyToSync(int waitMs) {
    QLocalSocket socket;
    if (!connectToRunningCopy(socket, 2000))
        return std::nullopt;
    socket.write(syncRequest);
    socket.waitForBytesWritten(1000);
    return readSyncAnswer(readAnswer(socket, QDeadlineTimer(waitMs)));
}

AddReply SingleInstance::askRunningCopyToAdd(const QString &phrase, int waitMs) {
    QLocalSocket socket;
    if (!connectToRunningCopy(socket, 2000))
        return {};
    socket.write(addRequest(phrase));
    socket.waitForBytesWritten(1000);
    const QByteArray answer = readAnswer(socket, QDeadlineTimer(waitMs));
    if (answer == startingAnswer)
        return {true, true, std::nullopt};
    return {true, false, readAddAnswer(answer)};
}

// True when a running copy was reached.
bool SingleInstance::askRunningCopy() {
    QLocalSocket socket;
    if (!connectToRunningCopy(socket, 500))
        return false;
    socket.write(showRequest);
    socket.waitForBytesWritten(1000);
    m_answered = readAnswer(socket, QDeadlineTimer(answerWait)) == shownAnswer;
    socket.disconnectFromServer();
    return true;
}

} // namespace corvane
