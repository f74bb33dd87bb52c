#pragma once

#include "sync/syncaccount.h"
#include "sync/syncplan.h"
#include "sync/syncstate.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace corvane {

class CalDavClient;
class TaskStore;
struct DavReply;

// How a sync went.
struct SyncResult {
    bool ok = false;
    // Why it stopped, in words; empty when it went through.
    QString error;
    // The fingerprint of a server certificate that is not trusted, for the user to see and accept.
    QString untrustedCertificate;
    // The calendar synced with; the account's, or the one found or made when it had none.
    QUrl calendar;
    // Tasks changed here, and resources written or deleted on the server.
    int received = 0;
    int sent = 0;
    // The texts of the tasks that were changed on both sides, now kept twice.
    QStringList conflicts;
    // Changes made here that did not reach the server (they go at the next sync).
    int waiting = 0;
    // Requests sent to the server.
    int requests = 0;
};

// One sync of the task store with a CalDAV calendar. The network runs on the event loop; the comparison
// of all tasks runs on a worker thread. The server's changes come into the store as one undo step "Sync";
// this side's go to the server as one resource per task. What both sides agreed on is kept in the state
// file, written at the end of every sync, also a failed one, so nothing done is done twice.
class SyncEngine : public QObject {
    Q_OBJECT
public:
    SyncEngine(TaskStore &store, const SyncAccount &account, const QString &password,
               const QString &stateFile, QObject *parent = nullptr);
    ~SyncEngine() override;

    // Starts a sync; finished() tells the result. Does nothing while one runs.
    void start();
    bool isRunning() const { return m_running; }

signals:
    void finished(const corvane::SyncResult &result);

private:
    void useCalendar(const QUrl &calendar);
    void listChanges();
    void listByToken(const QString &token);
    void listByCtag();
    void listAllEtags(const QString &ctag);
    void fetchChanged();
    void fetchBatch(QStringList hrefs);
    void compare();
    void compared(SyncPlan plan);
    void sendNext();
    void editSeries(const QList<SyncPlan::OccurrenceEdit> &edits);
    void sendDone(const DavReply &reply);
    void finish(const QString &error = QString(), const QString &certificate = QString());
    void fail(const DavReply &reply);
    QHash<QString, QString> agreedListing() const;

    TaskStore &m_store;
    SyncAccount m_account;
    QString m_stateFile;
    CalDavClient *m_client;
    bool m_running = false;

    // Of the sync under way.
    SyncState m_state;
    QUrl m_calendar;
    SyncResult m_result;
    QHash<QString, QString> m_listing;
    QHash<QString, QPair<QString, QByteArray>> m_fetched; // href: ETag and data
    QString m_newToken;
    QString m_newCtag;
    // Something was left for the next sync: the change list must be read again from where it was.
    bool m_incomplete = false;
    SyncPlan m_plan;
    int m_nextUpload = 0;
    int m_nextDeletion = 0;
    // The occurrences to write into each series resource (by href).
    QHash<QString, QList<SyncPlan::OccurrenceEdit>> m_seriesEdits;
    int m_inFlight = 0;
    QString m_sendError;
    int m_requestsBefore = 0;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::SyncResult)
