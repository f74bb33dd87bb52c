#pragma once

#include "sync/syncengine.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace corvane {

class TaskStore;

// The program's sync: runs the engine with the account of the settings and the password of the keyring
// (or one given), keeps the calendar the first sync found in the account, and remembers how the last
// sync went, for the status bar and for a copy started with --sync. Between syncs, the changes that wait
// for the next one are counted again after the tasks change.
class SyncService : public QObject {
    Q_OBJECT
public:
    explicit SyncService(TaskStore &store, QObject *parent = nullptr);
    ~SyncService() override;

    // Starts a sync; finished() tells how it went. A password given is used (and kept for this run)
    // instead of the keyring's. Does nothing while a sync runs.
    void syncNow(const std::optional<QString> &password = std::nullopt);
    bool isRunning() const { return m_running; }
    // Runs the last sync again, now taking however many tasks the calendar brings: the user agreed after
    // a sync stopped because of their number (SyncResult::tooManyNewTasks).
    void syncAllowingManyNewTasks();

    // The last result, and when the last successful sync ended (invalid before the first).
    const SyncResult &lastResult() const { return m_last; }
    QDateTime lastSynced() const { return m_lastSynced; }

signals:
    void started();
    void finished(const corvane::SyncResult &result);
    // The changes that wait (lastResult().waiting) were counted again after a change here.
    void waitingCounted();

private:
    void countWaiting();
    void run(const SyncAccount &account, const QString &password);
    void done(const SyncResult &result);

    TaskStore &m_store;
    std::unique_ptr<SyncEngine> m_engine;
    SyncAccount m_account;
    QString m_password;
    SyncResult m_last;
    QDateTime m_lastSynced;
    bool m_running = false;
    // A burst of changes is counted once.
    QTimer m_recount;
};

} // namespace corvane
