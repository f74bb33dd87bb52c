#pragma once

#include "app/instanceprotocol.h"
#include "store/filewatch.h"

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
// Takes what came of an add request of another copy.
using AddAnswer = std::function<void(const instanceprotocol::AddOutcome &outcome)>;

// What came of asking the running copy to add a task.
struct AddReply {
    bool reached = false;  // a running copy was asked; nothing was asked otherwise
    bool starting = false; // it was still starting and added nothing
    std::optional<instanceprotocol::AddOutcome> outcome; // none when it did not answer in time
};

// Keeps the program to one running copy per data folder, so two copies never overwrite each other's
// files. The first copy holds a lock file in the folder and listens on a local socket in the user's
// private folders; a later copy finds the lock taken, asks the first to show its window, and ends. The
// first answers once it has shown its window, so the later one can tell the user what came of it. Each
// side talks only to a process of the same user, and nothing secret goes through the socket. A data folder
// replaced by another of the same name takes the lock away with it: the lock is then taken again in the
// folder there now.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy (it then listens for later ones), also when the copy that held the
    // folder ends within the two seconds this waits for its answer. False when another copy runs; that
    // copy has been asked to show itself.
    bool claim();
    // After a claim that found another copy: whether that copy answered that it showed itself.
    bool runningCopyAnswered() const { return m_answered; }

    // For a run without a window: takes the folder when no other copy runs on it, and asks nothing of a
    // copy that does. True when taken.
    bool claimQuietly();
    // Asks the copy running on the folder to sync with the password it holds, and waits for it. Its
    // answer: empty when it synced, else the reason; none when it did not answer.
    std::optional<QString> askRunningCopyToSync(int waitMs);

    // For a short run that answers no one (a task added from the command line without a window): takes
    // the folder when no other copy holds it, without listening, so that a later copy does not take it
    // for a running one. True when taken.
    bool claimBriefly();
    // Asks the copy running on the folder to add the task a quick-add phrase gives, and waits for it.
    AddReply askRunningCopyToAdd(const QString &phrase, int waitMs);

signals:
    // A later copy was started. It is answered when this signal has a receiver to show the window.
    void showRequested();
    // A copy started with --sync asks this one to sync; `answer` is given the outcome (empty: synced).
    void syncRequested(const corvane::SyncAnswer &answer);
    // A copy started with --add asks this one to add the task `phrase` gives.
    void addRequested(const QString &phrase, const corvane::AddAnswer &answer);

private:
    // Tries the lock; once held, it is watched, to be taken again where it went missing.
    bool tryLock();
    void keepLockInTheFolder();
    void listen();
    bool connectToRunningCopy(QLocalSocket &socket, int waitMs) const;
    bool askRunningCopy();
    void acceptConnections(QLocalServer *server);
    void answerRequest(QLocalSocket *socket);

    QString m_socketName;
    QString m_lockName;
    std::unique_ptr<QLockFile> m_lock;
    // The device and inode of the lock file held.
    std::pair<quint64, quint64> m_lockFile;
    FileWatch m_lockWatch;
    std::vector<std::unique_ptr<QLocalServer>> m_servers;
    bool m_answered = false;
};

} // namespace corvane
