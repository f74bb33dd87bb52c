#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace corvane {

// Takes the outcome of a sync asked for by another copy: empty when it synced, else the reason.
using SyncAnswer = std::function<void(const QString &problem)>;

// Keeps the program to one running copy per data folder, so two copies never overwrite each other's
// files. The first copy holds a lock file in the folder and listens on a local socket in the user's
// private folders; a later copy finds the lock taken, asks the first to show its window, and ends. The
// first answers once it has shown its window, so the later one can tell the user what came of it. Each
// side talks only to a process of the same user, and nothing secret goes through the socket.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy (it then listens for later ones). False when another copy runs;
    // that copy has been asked to show itself.
    bool claim();
    // After a claim that found another copy: whether that copy answered that it showed itself.
    bool runningCopyAnswered() const { return m_answered; }

    // For a run without a window: takes the folder when no other copy runs on it, and asks nothing of a
    // copy that does. True when taken.
    bool claimQuietly();
    // Asks the copy running on the folder to sync with the password it holds, and waits for it. Its
    // answer: empty when it synced, else the reason; none when it did not answer.
    std::optional<QString> askRunningCopyToSync(int waitMs);

signals:
    // A later copy was started. It is answered when this signal has a receiver to show the window.
    void showRequested();
    // A copy started with --sync asks this one to sync; `answer` is given the outcome (empty: synced).
    void syncRequested(const corvane::SyncAnswer &answer);

private:
    void listen();
    bool connectToRunningCopy(QLocalSocket &socket, int waitMs) const;
    void askRunningCopy();
    void acceptConnections(QLocalServer *server);
    void answerRequest(QLocalSocket *socket);

    QString m_socketName;
    QLockFile m_lock;
    std::vector<std::unique_ptr<QLocalServer>> m_servers;
    bool m_answered = false;
};

} // namespace corvane
